// Quillmere stand-in engine: running a graph file node by node through the script VM.
#include "Graph/GraphRunner.h"

#include "GraphLoader.h"
#include "GraphPrinter.h"
#include "GraphText.h"
#include "GraphValues.h"
#include "UObject/Class.h"
#include "UObject/Stack.h"
#include "UObject/UnrealType.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

namespace UE::Graph::Private
{
namespace
{
// A graph variable: the value of a connected reference or output pin, which the frame designates for the thunk.
class FGraphVariable
{
public:
	FGraphVariable(const FProperty& InProperty, const void* InitialValue) : Property(InProperty)
	{
		Memory = FMemory::Malloc(static_cast<SIZE_T>(std::max(Property.GetSize(), 1)),
								 static_cast<uint32>(Property.GetMinAlignment()));
		Property.InitializeValue(Memory);
		Property.CopyCompleteValue(Memory, InitialValue);
	}
	~FGraphVariable()
	{
		Property.DestroyValue(Memory);
		FMemory::Free(Memory);
	}
	FGraphVariable(const FGraphVariable&) = delete;
	FGraphVariable& operator=(const FGraphVariable&) = delete;

	const FProperty& GetProperty() const { return Property; }
	void* Get() const { return Memory; }

private:
	const FProperty& Property;
	void* Memory;
};

// The parameter block of one call: Function->ParmsSize bytes at the function's alignment, every parameter constructed.
class FParameterBlock
{
public:
	explicit FParameterBlock(const UFunction& InFunction) : Function(InFunction)
	{
		Memory = static_cast<uint8*>(FMemory::Malloc(static_cast<SIZE_T>(std::max(Function.ParmsSize, 1)),
													 static_cast<uint32>(Function.GetMinAlignment())));
		Function.InitializeStruct(Memory);
	}
	~FParameterBlock()
	{
		Function.DestroyStruct(Memory);
		FMemory::Free(Memory);
	}
	FParameterBlock(const FParameterBlock&) = delete;
	FParameterBlock& operator=(const FParameterBlock&) = delete;

	uint8* Get() const { return Memory; }

private:
	const UFunction& Function;
	uint8* Memory;
};

// Calls the node's function and returns its output line.
std::string RunNode(const FGraphNode& Node, int32 NodeIndex, UObject* Self)
{
	UFunction* Function = Node.Function;
	FParameterBlock Block(*Function);
	std::vector<void*> Designations(static_cast<size_t>(std::max(Function->NumParms, 0)), nullptr);
	std::vector<std::unique_ptr<FGraphVariable>> Variables;
	for (const FGraphPin& Pin : Node.Pins)
	{
		void* Slot = Pin.Property->ContainerPtrToValuePtr(Block.Get());
		FGraphValueFault Fault;
		// The loader has checked every value, so storing it cannot fail.
		ReadGraphValue(*Pin.Property, *Pin.Value, Self, Slot, Fault);
		if (IsReferencePin(*Pin.Property))
		{
			Variables.push_back(std::make_unique<FGraphVariable>(*Pin.Property, Slot));
			Designations[static_cast<size_t>(Pin.ParmIndex)] = Variables.back()->Get();
		}
	}

	// The functions graphs call are static: the class default object stands in for the object called on.
	UObject* Context = Node.Class->GetDefaultObject();
	FFrame Stack(Context, Function, Block.Get(), Designations.data());
	const FProperty* Return = Function->GetReturnProperty();
	Function->Invoke(Context, Stack, Return ? Return->ContainerPtrToValuePtr(Block.Get()) : nullptr);

	std::string Line = "{\"node\": " + std::to_string(NodeIndex) + ", \"call\": ";
	FString Call = Node.Class->GetName();
	Call += TEXT('.');
	Call += Function->GetName();
	AppendJsonString(*Call, Call.Len(), Line);
	if (Return)
	{
		Line += ", \"ReturnValue\": ";
		AppendGraphValue(*Return, Return->ContainerPtrToValuePtr(Block.Get()), Self, Line);
	}
	for (const std::unique_ptr<FGraphVariable>& Variable : Variables)
	{
		if (!IsOutputPin(Variable->GetProperty()))
		{
			continue;
		}
		Line += ", ";
		const FString Name = Variable->GetProperty().GetName();
		AppendJsonString(*Name, Name.Len(), Line);
		Line += ": ";
		AppendGraphValue(Variable->GetProperty(), Variable->Get(), Self, Line);
	}
	Line += "}\n";
	return Line;
}

// One message per fault, and the status of a graph that runs no node.
int32 ReportFaults(const std::vector<std::string>& Faults, std::ostream& Err)
{
	for (const std::string& Fault : Faults)
	{
		Err << Fault << '\n';
	}
	Err.flush();
	return 2;
}
} // namespace
} // namespace UE::Graph::Private

int32 RunGraphFile(const FString& Path, UObject* Self, std::ostream& Out, std::ostream& Err)
{
	using namespace UE::Graph::Private;

	std::string Text;
	std::vector<std::string> Faults;
	if (!ReadGraphFile(ToUtf8(Path), Text, Faults))
	{
		return ReportFaults(Faults, Err);
	}
	return RunGraphText(Path, Text, Self, Out, Err);
}

int32 RunGraphText(const FString& Path, std::string_view Text, UObject* Self, std::ostream& Out, std::ostream& Err)
{
	using namespace UE::Graph::Private;

	FGraph Graph;
	std::vector<std::string> Faults;
	if (!LoadGraph(ToUtf8(Path), Text, Self, Graph, Faults))
	{
		return ReportFaults(Faults, Err);
	}
	for (size_t Index = 0; Index < Graph.Nodes.size(); ++Index)
	{
		const std::string Line = RunNode(Graph.Nodes[Index], static_cast<int32>(Index), Self);
		// Each line goes out whole, so a later node that brings the process down leaves the earlier ones printed.
		Out.write(Line.data(), static_cast<std::streamsize>(Line.size()));
		Out.flush();
	}
	return 0;
}
